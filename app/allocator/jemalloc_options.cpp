// Linked into the game's executable together with jemalloc, which reads this string at start-up.
//
// Freed pages go back to the system at once rather than after jemalloc's default ten seconds: each race
// unloads and rebuilds most of the heap, and without this a long session keeps the pages of every unload
// resident. One arena: the game allocates almost all of its memory on the main thread, and each further
// arena would keep pages of its own.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "dirty_decay_ms:0,muzzy_decay_ms:0,narenas:1";
}
