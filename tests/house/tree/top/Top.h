#pragma once

int Top();
