/*
 * Declares Host(), whose value main() adds into its exit status.
 */
#pragma once

int Host();
