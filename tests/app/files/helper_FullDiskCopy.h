#pragma once

// A descriptor of the test's own that stands for a copy on a full disk: an empty file in memory,
// sealed so that it can never grow, whose every write past its end fails. Unlike a system device it
// is nobody else's, so whatever the save does to it (its mode, its size) stays inside the test.
// Returns -1 with *error set when the system cannot make one.
int fullDiskCopyDescriptor(int* error);
