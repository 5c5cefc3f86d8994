#pragma once

#include <string>

// The program's arguments as the bytes the user gave. The toolkit turns its arguments into text
// with the locale's character set before the program sees them: under the C locale a letter
// outside ASCII becomes others, and under a UTF-8 locale an argument that is no UTF-8 is
// dropped. A file name is bytes, whatever the locale, so every argument outside ASCII reaches
// the toolkit as a stand-in of ASCII characters that names the bytes kept here.
namespace ProgramArguments {

// Keeps `argv` and puts the stand-ins in place of its arguments outside ASCII; call it once,
// before the toolkit reads `argv`. The stand-ins live as long as the program.
void Keep(int argc, char** argv);

// The bytes of the argument that the toolkit gave back as `parsed` (its UTF-8): a stand-in's
// argument, or `parsed` itself.
std::string Bytes(const std::string& parsed);

// A path given on the command line made absolute against the working folder, as bytes; the
// name itself is left as given.
std::string AbsolutePath(const std::string& path);

}  // namespace ProgramArguments
