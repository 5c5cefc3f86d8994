#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "model/Project.h"

class UserPrompt;

// The program's document: the file behind the live project. It owns no project
// data; it loads into and saves from the project it was given.
class ProjectDocument {
public:
    // Builds a new project in place: the defaults, plus the example project on the
    // first start. Also used to fill the members an old file lacks before a load.
    using ProjectBuilder = std::function<void(Project&, bool example)>;

    ProjectDocument(Project& project, UserPrompt& prompt) : m_project(project), m_prompt(prompt) {}

    void SetProjectBuilder(ProjectBuilder builder) { m_builder = std::move(builder); }

    const std::string& GetPathName() const { return m_path; }
    // The file name, or "Untitled" for a project that has no file yet.
    std::string GetTitle() const;
    // The name of the file at `path`, without its folder.
    static std::string FileTitle(const std::string& path);

    // Starts a new project; the flags are cleared only once it exists.
    void OnNewDocument(bool example);

    // Reads the file into staging and replaces the project only when every record
    // was read. On failure the user is told and nothing changes. When 16-bit texts of the
    // file hold characters the code page cannot hold, the user is asked first; Cancel
    // changes nothing either.
    bool OpenDocumentFile(const std::string& path);

    // Writes the project to `path` through a temporary file; on success the
    // document takes the path and, if asked, says so once the file is in place.
    bool SaveDocument(const std::string& path, bool reportSuccess);

private:
    // Whether to open the file at `path`, whose 16-bit texts lost characters (they read as '?').
    bool AcceptLostCharacters(const std::string& path);

    Project& m_project;
    UserPrompt& m_prompt;
    ProjectBuilder m_builder;
    std::string m_path;
};

inline constexpr const char* kFailedToOpenDocument = "Failed to open document.";
inline constexpr const char* kFailedToSaveDocument = "Failed to save document.";
inline constexpr const char* kSavedSuccessfully = "Saved successfully!";
