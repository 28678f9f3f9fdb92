#pragma once
// The local machine's registry, which this platform keeps as a small text
// file of the user's: "kame/registry.conf" in the configuration directory
// (XDG_CONFIG_HOME, else ~/.config). Each line holds one value as its key
// path, "\", its name, "=" and its text, for example
//   SOFTWARE\b5netlab\MarrowV.600\APP=/home/user/marrow/marrow.exe
// Key paths and names match without regard to case; lines starting with "#"
// or ";" and lines without "=" are skipped. No file, or anything but a
// regular file under its name, means no values.

namespace platform {

// Copies the text of the value value_name under key_path into buffer as it
// stands in the file, terminated. Returns its length in bytes, or -1 when
// there is no such value or it does not fit into size - 1 bytes; buffer then
// holds an empty string (when size is at least 1).
int ReadMachineSetting(const char* key_path, const char* value_name, char* buffer, int size);

}  // namespace platform
