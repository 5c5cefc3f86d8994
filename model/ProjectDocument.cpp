#include "model/ProjectDocument.h"

#include "model/NumberText.h"
#include "model/ProjectFile.h"
#include "model/ProjectLoader.h"
#include "platform/CodePage.h"
#include "platform/FileBytes.h"
#include "platform/UserPrompt.h"
#include "res/AppText.h"
#include "res/StringTable.h"
#include "res/TextFormat.h"

std::string ProjectDocument::FileTitle(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ProjectDocument::GetTitle() const {
    return m_path.empty() ? LoadString(AppText::Untitled) : FileTitle(m_path);
}

void ProjectDocument::OnNewDocument(bool example) {
    Project fresh = m_project;
    // A new project starts without the modes that only a file can switch on.
    fresh.m_State.DataFilterMode = false;
    fresh.m_State.ExtendedSubnetParams = false;
    fresh.m_State.BusType = kBusTypeProfinet;
    if (m_builder) m_builder(fresh, example);
    fresh.m_State.ConfigModified = false;
    fresh.m_State.ProjectLoaded = false;
    m_project = std::move(fresh);
    m_path.clear();
}

bool ProjectDocument::OpenDocumentFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (ReadFileBytes(path, bytes, error)) {
        case FileRead::Done:
            break;
        case FileRead::TooBig:  // not one of ours
            m_prompt.MessageText(kUnexpectedFileFormat);
            return false;
        case FileRead::Failed:
            m_prompt.MessageText(kFailedToOpenDocument);
            return false;
    }
    // An empty file holds no project: refuse it rather than "open" it and keep the old one.
    if (bytes.empty()) {
        m_prompt.MessageText(kUnexpectedFileFormat);
        return false;
    }
    const ProjectFileReadResult read = ReadProjectFile(bytes);
    if (!read.ok) {
        m_prompt.MessageText(kUnexpectedFileFormat);
        return false;
    }
    // Asked before anything changes: Cancel leaves everything as a failed open does.
    if (read.lostCharacters && !AcceptLostCharacters(path)) return false;
    // Members the file lacks get the defaults, not what the previous project held.
    ProjectReset reset;
    if (m_builder) reset = [this](Project& p) { m_builder(p, false); };
    LoadProject(m_project, read.project, reset);
    m_path = path;
    return true;
}

bool ProjectDocument::AcceptLostCharacters(const std::string& path) {
    // Named as the title will show it: a file opened from the command line asks before the
    // main window shows which file it is.
    const std::string question = FormatText(LoadString(AppText::TextsOutsideCodePage),
                                            {FileTitle(path), FormatDecimal(CurrentCodePage())});
    return m_prompt.Ask(AppText::TextsOutsideCodePage, question, PromptButtons::OkCancel) == PromptAnswer::Ok;
}

bool ProjectDocument::SaveDocument(const std::string& path, bool reportSuccess) {
    const std::vector<std::uint8_t> bytes = WriteProjectFile(BuildSaveObjects(m_project));
    std::string error;
    if (!WriteFileAtomically(path, bytes, error)) {
        m_prompt.MessageText(kFailedToSaveDocument);
        return false;
    }
    m_project.m_State.ConfigModified = false;
    m_path = path;
    if (reportSuccess) m_prompt.InformText(kSavedSuccessfully);
    return true;
}
