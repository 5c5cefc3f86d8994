#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>

// Writes a part of the screen (the whole screen by default) to a PNG file for a
// look by eye. Done in-process, so the tests need no screenshot program installed.
inline bool SaveScreenPng(const std::string& file, wxRect rect = wxRect()) {
    if (rect.IsEmpty()) rect = wxRect(wxPoint(0, 0), wxGetDisplaySize());
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    wxBitmap bitmap(rect.width, rect.height);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        if (!memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y)) return false;
    }
    return bitmap.SaveFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
}
