#pragma once
// The table of open movies, for deleting every graph at once.

namespace platform::detail {

// Closes every open movie; their handles name no movie afterwards.
void EndAllMovies();

}  // namespace platform::detail
