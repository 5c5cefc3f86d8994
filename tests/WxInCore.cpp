// Compiled with the core libraries' flags by the build.WxIncludeInCoreDoesNotCompile test,
// which passes only when this fails: core code must not reach wxWidgets.
#include <wx/defs.h>
