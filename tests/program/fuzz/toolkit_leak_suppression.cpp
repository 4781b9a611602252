// Linked into the options fuzz target, which starts the toolkit to lay the
// bars out: its start leaves allocations of the toolkit's own libraries
// behind (the accessibility bus, GLib's caches) that the leak checker
// reports on the first input. Only leaks of ours count here.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n";
}
