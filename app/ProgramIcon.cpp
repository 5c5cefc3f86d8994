#include "app/ProgramIcon.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <memory>

namespace {

// Drawn on a 32-unit square and scaled to each size.
constexpr double kDesignSize = 32.0;
constexpr int kSizes[] = {16, 24, 32, 48, 64};

const wxColour kCase(44, 103, 186);
const wxColour kCaseEdge(28, 66, 120);
const wxColour kFace(232, 238, 246);
const wxColour kPort(60, 64, 72);
const wxColour kLink(46, 150, 72);

// A gateway: a blue case with the network socket on top, three serial ports along its
// front and a green link light between the two sides.
void Draw(wxGraphicsContext& gc) {
    gc.SetPen(wxPen(kCaseEdge, 1));
    gc.SetBrush(wxBrush(kCase));
    gc.DrawRoundedRectangle(2, 7, 28, 22, 4);
    gc.SetBrush(wxBrush(kFace));
    gc.DrawRoundedRectangle(5, 11, 22, 9, 2);
    gc.SetPen(wxPen(kPort, 1));
    gc.SetBrush(wxBrush(kPort));
    gc.DrawRectangle(12, 2, 8, 6);
    for (int i = 0; i < 3; ++i) gc.DrawEllipse(6 + 8 * i, 22.5, 4, 4);
    gc.SetPen(wxPen(kLink, 1));
    gc.SetBrush(wxBrush(kLink));
    gc.DrawEllipse(20, 13.5, 4, 4);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(kCase).Width(2).Cap(wxCAP_ROUND)));
    gc.StrokeLine(8, 15.5, 16, 15.5);
}

wxIcon IconOfSize(int size) {
    wxImage image(size, size);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), size * size, 0);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            gc->Scale(size / kDesignSize, size / kDesignSize);
            Draw(*gc);
        }
    }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

}  // namespace

wxIconBundle ProgramIcons() {
    wxIconBundle icons;
    for (int size : kSizes) icons.AddIcon(IconOfSize(size));
    return icons;
}
