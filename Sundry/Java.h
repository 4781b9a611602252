// Finding the Java runtime that starts the outside submission and bookmark
// programs. The registered runtime is the `java` that PATH finds, taken to
// its real file; the private runtime is named by the machine-wide key
// "Software\brimwell\OpenJRE", else sits in "OpenJRE" beside the
// installation folder.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// The home folder of the registered runtime (its real `java` file without
// "/bin/java"); "" when there is none, with both outputs left unchanged.
// Otherwise the version (JAVA_VERSION of the runtime's "release" file, ""
// when missing) and the runtime library ("lib/server/libjvm.so" of the
// home) are stored through the outputs that are given. There is one
// registry view: view64 changes nothing.
SUNDRY_API CString GetJREHomePath(int view64, CString* version = nullptr,
                                  CString* runtimeLibrary = nullptr);

// The `java` program to run: the registered runtime's when it exists, else
// the private runtime's; every path tried is logged. When neither exists,
// the user is told (OK opens the Java download page) and the result is "".
SUNDRY_API CString GetJavaHomePath(CString* version = nullptr, CString* runtimeLibrary = nullptr);

} // namespace sundry
