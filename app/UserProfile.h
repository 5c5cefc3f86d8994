#pragma once

#include <wx/fileconf.h>
#include <wx/log.h>

#include <string>

// The per-user profile: the recent files and the settings kept between runs (site
// address, ping host, the gateway's guard words), in "<name>.conf" in the user's
// configuration folder: $XDG_CONFIG_HOME, else ~/.config. The folder is made when the
// profile is written. The profile never speaks through the toolkit's log: a profile
// that cannot be read or written leaves the program with its defaults, and says so on
// the standard error only.
class UserProfile : public wxFileConfig {
public:
    UserProfile(const wxString& name, const wxString& vendor);
    ~UserProfile() override;
    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

    bool Flush(bool currentOnly = false) override;

    // The user's configuration folder, as the environment names it now.
    static std::string ConfigFolder();
    const std::string& FilePath() const { return m_path; }

private:
    UserProfile(const std::string& path, const wxString& name, const wxString& vendor,
                const wxLogNull& quiet);

    std::string m_path;
};
