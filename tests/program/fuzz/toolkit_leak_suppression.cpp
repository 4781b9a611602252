// Linked into the options fuzz target, which starts the toolkit once to lay
// the bars out and keeps it to the end: what the toolkit's start leaves
// behind (the accessibility bus, GLib's caches, wx's modules, the HTML
// ones the program's library brings too, and image handlers, never cleaned
// up) is reported by the leak checker, on the first input and at exit.
// Only leaks of ours count here.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libwx_baseu-3.2.so\n"
           "leak:libwx_gtk3u_core-3.2.so\n"
           "leak:libwx_gtk3u_html-3.2.so\n";
}
