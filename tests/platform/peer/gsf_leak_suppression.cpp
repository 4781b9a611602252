// Linked into the programs that feed damaged compound files to libgsf.
// libgsf itself leaks a directory entry on some damaged files; only leaks
// of ours count here. Full stacks are needed to see which library leaked.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libgsf-1.so\n";
}
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
