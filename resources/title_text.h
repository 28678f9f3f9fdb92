#pragma once
// The game's title in Shift-JIS, the window's title and the start-up
// dialog's caption.

namespace resources {

// "カメロ・進め！タスクキャプテン"
inline constexpr char kTitleText[] =
    "\x83\x4a\x83\x81\x83\x8d\x81\x45\x90\x69\x82\xdf\x81\x49\x83\x5e\x83\x58\x83\x4e\x83\x4c"
    "\x83\x83\x83\x76\x83\x65\x83\x93";

}  // namespace resources
