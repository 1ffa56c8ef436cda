// What the sanitizers must be told about the libraries that draw SVG text.

/// The font database lives until the process ends, and links its records by offsets that the leak check cannot follow.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

/// That database is loaded on a thread of the text library's, under locks that the race detector does not see.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libfontconfig.so\ncalled_from_lib:libglib-2.0.so\ncalled_from_lib:libpangoft2\n";
}
