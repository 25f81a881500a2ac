/*
 * Declares the one function the hidden library offers to its includers.
 */
#pragma once

int Hidden();
