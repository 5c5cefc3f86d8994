#include "app/UserProfile.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cstdio>

#include "platform/ProfileFile.h"

namespace {
// The folder holds the user's own settings only.
constexpr int kFolderPermissions = 0700;
}  // namespace

std::string UserProfile::ConfigFolder() {
    return ProfileFolder();
}

// The file in the configuration folder; the folder need not exist.
UserProfile::UserProfile(const wxString& name, const wxString& vendor)
    : UserProfile(ProfilePath(std::string(name.utf8_str())), name, vendor, wxLogNull()) {}

// The temporary `quiet` lives until this constructor is done, so the base's complaints
// about an unreadable or malformed file never reach the toolkit's log box.
UserProfile::UserProfile(const std::string& path, const wxString& name, const wxString& vendor,
                         const wxLogNull& /*quiet*/)
    : wxFileConfig(name, vendor, wxString::FromUTF8(path), wxEmptyString, wxCONFIG_USE_LOCAL_FILE),
      m_path(path) {
    // The destructor flushes through our own Flush; the base's would log.
    DisableAutoSave();
}

UserProfile::~UserProfile() {
    Flush();
}

bool UserProfile::Flush(bool currentOnly) {
    wxLogNull quiet;
    const wxFileName file(wxString::FromUTF8(m_path));
    const bool folder =
        file.DirExists() || wxFileName::Mkdir(file.GetPath(), kFolderPermissions, wxPATH_MKDIR_FULL);
    if (folder && wxFileConfig::Flush(currentOnly)) return true;
    std::fprintf(stderr, "The settings could not be written to %s.\n", m_path.c_str());
    return false;
}
