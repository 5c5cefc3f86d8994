// Test tool for "*.chg" files: prints every field, or copies a file through the
// reader and the writer alone. 16-bit texts of a file are read into the code page of
// project texts, chosen as the program chooses it; characters it cannot hold are reported.
#include <cstdio>
#include <string>

#include "model/ProjectFile.h"
#include "platform/CodePage.h"
#include "platform/FileBytes.h"
#include "platform/ProfileFile.h"

namespace {

int Usage() {
    std::fputs("usage: chgtool dump FILE\n       chgtool copy IN OUT\n", stderr);
    return 2;
}

// Printable ASCII as it is; everything else as a C escape (octal, so no digit can join it).
std::string Escaped(const std::string& text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch >= 0x20 && ch < 0x7F) {
                    out += static_cast<char>(ch);
                } else {
                    char octal[8];
                    std::snprintf(octal, sizeof octal, "\\%03o", ch);
                    out += octal;
                }
        }
    }
    return out + "\"";
}

class FieldPrinter : public ProjectFileListener {
public:
    void Tag(const std::string& path, const std::string& description) override {
        std::printf("%s=%s\n", path.c_str(), description.c_str());
    }
    void Int(const std::string& path, std::int32_t value) override {
        std::printf("%s=%d\n", path.c_str(), static_cast<int>(value));
    }
    void Text(const std::string& path, const std::string& value) override {
        std::printf("%s=%s\n", path.c_str(), Escaped(value).c_str());
    }
    void Bytes(const std::string& path, std::span<const std::uint8_t> value) override {
        std::printf("%s=", path.c_str());
        for (std::size_t i = 0; i < value.size(); ++i) std::printf(i ? " %02x" : "%02x", value[i]);
        std::printf("\n");
    }
};

// Said as the program asks before it opens such a file; the tool goes on.
void ReportLostCharacters(const char* path, const ProjectFileReadResult& r) {
    if (r.lostCharacters)
        std::fprintf(stderr,
                     "chgtool: %s: some 16-bit texts hold characters that code page %d cannot hold; "
                     "they read as '?'\n",
                     path, CurrentCodePage());
}

bool Load(const char* path, std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (ReadFileBytes(path, bytes, error) == FileRead::Done) return true;
    std::fprintf(stderr, "chgtool: %s\n", error.c_str());
    return false;
}

int Dump(const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!Load(path, bytes)) return 1;
    FieldPrinter printer;
    const ProjectFileReadResult r = ReadProjectFile(bytes, &printer);
    std::fflush(stdout);
    if (!r.ok) {
        std::fprintf(stderr, "chgtool: %s: refused: %s\n", path, r.error.c_str());
        return 1;
    }
    if (r.trailingBytes) std::printf("trailing_bytes=%zu\n", r.trailingBytes);
    ReportLostCharacters(path, r);
    return 0;
}

int Copy(const char* in, const char* out) {
    std::vector<std::uint8_t> bytes;
    if (!Load(in, bytes)) return 1;
    const ProjectFileReadResult r = ReadProjectFile(bytes);
    if (!r.ok) {
        std::fprintf(stderr, "chgtool: %s: refused: %s\n", in, r.error.c_str());
        return 1;
    }
    if (r.trailingBytes)
        std::fprintf(stderr, "chgtool: %s: %zu trailing bytes dropped\n", in, r.trailingBytes);
    ReportLostCharacters(in, r);
    std::string error;
    if (!WriteFileAtomically(out, WriteProjectFile(ImageOfLoaded(r.project)), error)) {
        std::fprintf(stderr, "chgtool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SetCurrentCodePage(ProgramCodePage());
    if (argc == 3 && std::string(argv[1]) == "dump") return Dump(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "copy") return Copy(argv[2], argv[3]);
    return Usage();
}
