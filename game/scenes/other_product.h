#pragma once
// Whether another product of the same maker is installed, which the title
// shows with its own art.

// Returns 1 when the machine setting "APP" under
// "SOFTWARE\b5netlab\MarrowV.600" names an existing regular file larger
// than 0 bytes; 0 when there is no such setting, it is longer than 255
// bytes, or the file is missing, empty or not a regular file.
int CheckOtherProduct();
