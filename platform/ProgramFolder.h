#pragma once

#include <string>

// The folder of a program file: everything before the last '/', without a
// trailing separator; empty when the path has no '/'.
std::string ProgramFolderOf(const std::string& programPath);

// The running program's file; empty when the system does not tell.
std::string GetProgramPath();

// The folder of the running program, where the files installed beside it live.
std::string GetProgramFolder();

// A file in that folder: the folder, one '/' unless it ends with one, the name.
std::string FileBesideProgram(const std::string& folder, const std::string& name);
