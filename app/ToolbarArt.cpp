/*
 * Draws the toolbar images in code, into a transparent 32 x 32 image through a graphics context.
 * ToolbarImage clears the alpha, wraps the context in a Painter, and Draw picks shapes by index at
 * fixed coordinates on the 32-pixel grid. Each Painter primitive sets its own pen and brush, so no
 * drawing state carries from one shape to the next; only their order matters, since later shapes
 * paint over earlier ones. The composite helpers (Page, Node, Commands, Device, Arrow, Badge) are
 * built from the primitives. An index outside 0 to 13 leaves the image blank.
 */
#include "app/ToolbarArt.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <memory>

namespace {

const wxColour kInk(60, 64, 72);
const wxColour kPaper(250, 250, 246);
const wxColour kBlue(44, 103, 186);
const wxColour kGreen(46, 150, 72);
const wxColour kRed(200, 48, 40);
const wxColour kYellow(236, 188, 64);
const wxColour kGrey(150, 156, 166);

// Draws onto a borrowed context, so the Painter must not outlive it.
class Painter {
public:
    explicit Painter(wxGraphicsContext& gc) : m_gc(gc) {}

    // A positive r gives rounded corners. The outline is always one pixel.
    void Rect(double x, double y, double w, double h, const wxColour& fill, const wxColour& line,
              double r = 0) {
        m_gc.SetPen(wxPen(line, 1));
        m_gc.SetBrush(wxBrush(fill));
        if (r > 0)
            m_gc.DrawRoundedRectangle(x, y, w, h, r);
        else
            m_gc.DrawRectangle(x, y, w, h);
    }
    void Line(double x1, double y1, double x2, double y2, const wxColour& c, double width) {
        // Round caps soften the ends of the line, and the width may be fractional, as in 2.2. The
        // pen stays set, but the next primitive replaces it.
        m_gc.SetPen(m_gc.CreatePen(wxGraphicsPenInfo(c).Width(width).Cap(wxCAP_ROUND)));
        m_gc.StrokeLine(x1, y1, x2, y2);
    }
    void Polygon(std::initializer_list<wxPoint2DDouble> points, const wxColour& fill, const wxColour& line) {
        wxGraphicsPath path = m_gc.CreatePath();
        auto it = points.begin();
        // The first point starts the path, and CloseSubpath joins the last point back to it.
        path.MoveToPoint(*it);
        for (++it; it != points.end(); ++it) path.AddLineToPoint(*it);
        path.CloseSubpath();
        m_gc.SetPen(wxPen(line, 1));
        m_gc.SetBrush(wxBrush(fill));
        m_gc.DrawPath(path);
    }
    void Circle(double cx, double cy, double r, const wxColour& fill, const wxColour& line) {
        m_gc.SetPen(wxPen(line, 1));
        m_gc.SetBrush(wxBrush(fill));
        // DrawEllipse takes a bounding box. For the badge, centre (24, 24) and r 7 give the box
        // (17, 17, 14, 14).
        m_gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    }
    void Text(const wxString& text, double x, double y, const wxColour& c, int points) {
        // Text uses a bold sans-serif font at the given point size, and (x, y) is the text's
        // top-left corner.
        m_gc.SetFont(wxFontInfo(points).Bold().Family(wxFONTFAMILY_SWISS), c);
        m_gc.DrawText(text, x, y);
    }
    // A round badge with a plus or minus at the lower right.
    void Badge(bool plus) {
        const wxColour c = plus ? kGreen : kRed;
        // ChangeLightness(70) darkens the fill colour for the outline.
        Circle(24, 24, 7, c, c.ChangeLightness(70));
        Line(20, 24, 28, 24, *wxWHITE, 2.2);
        if (plus) Line(24, 20, 24, 28, *wxWHITE, 2.2);
    }
    void Page(double x, double y, double w, double h) {
        // The page's top-right corner is cut 7 pixels, and the second polygon fills that cut as
        // the folded flap.
        Polygon({{x, y}, {x + w - 7, y}, {x + w, y + 7}, {x + w, y + h}, {x, y + h}}, kPaper, kInk);
        Polygon({{x + w - 7, y}, {x + w - 7, y + 7}, {x + w, y + 7}}, wxColour(220, 222, 226), kInk);
    }
    void Node(double x, double y) {
        Rect(x, y, 18, 14, wxColour(120, 170, 230), kBlue, 2);
        Line(x + 4, y + 10, x + 14, y + 10, *wxWHITE, 1.5);
        Circle(x + 14, y + 5, 1.6, kGreen, kGreen);
    }
    void Commands(double x, double y) {
        Page(x, y, 18, 22);
        // Four text lines, 4 pixels apart. For y = 3 they fall at 11, 15, 19 and 23.
        for (int i = 0; i < 4; ++i) Line(x + 3, y + 8 + 4 * i, x + 14, y + 8 + 4 * i, kBlue, 1.5);
    }
    void Device(double x, double y) {
        Rect(x, y, 24, 10, wxColour(200, 204, 212), kInk, 2);
        // Three status dots at x + 5, x + 10 and x + 15, centred vertically in the 10-pixel box.
        for (int i = 0; i < 3; ++i) Circle(x + 5 + 5 * i, y + 5, 1.5, kGreen, kGreen);
    }
    void Arrow(double x, double top, double bottom, bool up, const wxColour& c) {
        Line(x, top, x, bottom, c, 3);
        const double tip = up ? top : bottom;
        // The arrowhead's base lies 6 pixels from the tip along the shaft. Arrow(16, 3, 17, true)
        // gives the triangle (10, 9), (16, 3), (22, 9).
        const double back = up ? tip + 6 : tip - 6;
        Polygon({{x - 6, back}, {x, tip}, {x + 6, back}}, c, c);
    }

private:
    wxGraphicsContext& m_gc;
};

// Each case draws its base shape first and its badge last, so the badge sits on top.
void Draw(Painter& p, int index) {
    switch (index) {
        case 0:  // New
            p.Page(6, 3, 20, 26);
            p.Badge(true);
            break;
        case 1:  // Save
            p.Rect(4, 4, 24, 24, kBlue, kBlue.ChangeLightness(70), 2);
            p.Rect(9, 4, 14, 9, kPaper, kInk);
            p.Rect(8, 18, 16, 10, wxColour(230, 232, 236), kInk);
            p.Rect(18, 6, 3, 5, kInk, kInk);
            break;
        case 2:  // Open
            p.Polygon({{3, 9}, {12, 9}, {15, 12}, {27, 12}, {27, 27}, {3, 27}}, kYellow.ChangeLightness(85),
                      kInk);
            p.Polygon({{6, 15}, {30, 15}, {27, 27}, {3, 27}}, kYellow, kInk);
            break;
        case 3:  // Add Node
            p.Node(3, 5);
            p.Badge(true);
            break;
        case 4:  // Delete Node
            p.Node(3, 5);
            p.Badge(false);
            break;
        case 5:  // Add Command
            p.Commands(4, 3);
            p.Badge(true);
            break;
        case 6:  // Delete Command
            p.Commands(4, 3);
            p.Badge(false);
            break;
        case 7:  // Upload: from the gateway up to the computer
            p.Device(4, 20);
            p.Arrow(16, 3, 17, true, kBlue);
            break;
        case 8:  // Download: from the computer down into the gateway
            p.Device(4, 20);
            p.Arrow(16, 3, 17, false, kGreen);
            break;
        case 9:  // Automap: a data area with blocks being placed
            p.Rect(4, 4, 24, 24, kPaper, kInk);
            for (int i = 1; i < 4; ++i) {
                // Grid lines at 10, 16 and 22 split the 24-pixel area into 6-pixel cells.
                p.Line(4, 4 + 6 * i, 28, 4 + 6 * i, kGrey, 1);
                p.Line(4 + 6 * i, 4, 4 + 6 * i, 28, kGrey, 1);
            }
            p.Rect(4.5, 4.5, 11.5, 5.5, kBlue, kBlue);
            p.Rect(16, 10.5, 12, 5.5, kGreen, kGreen);
            p.Rect(4.5, 16.5, 5.5, 5.5, kYellow, kYellow);
            break;
        case 10:  // Conflict: two mappings that overlap
            p.Rect(3, 6, 17, 13, wxColour(120, 170, 230), kBlue);
            p.Rect(12, 13, 17, 13, wxColour(140, 200, 150), kGreen);
            // The red block covers exactly the overlap. The first box spans x 3–20 and y 6–19, the
            // second x 12–29 and y 13–26, so they share 8 x 6 at (12, 13).
            p.Rect(12, 13, 8, 6, kRed, kRed);
            break;
        case 11:  // Export to a workbook
            p.Rect(5, 3, 22, 26, kPaper, kInk);
            // Lines at 8.2, 13.4, 18.6 and 23.8 split the 26-pixel sheet into five rows.
            for (int i = 1; i < 5; ++i) p.Line(5, 3 + 5.2 * i, 27, 3 + 5.2 * i, kGrey, 1);
            p.Line(14, 3, 14, 29, kGrey, 1);
            p.Rect(2, 10, 14, 14, kGreen, kGreen.ChangeLightness(70), 2);
            // The two diagonals form a white cross inside the green square.
            p.Line(5.5, 13.5, 12.5, 20.5, *wxWHITE, 2);
            p.Line(12.5, 13.5, 5.5, 20.5, *wxWHITE, 2);
            break;
        case 12:  // Debug: watching the data
            p.Rect(3, 5, 26, 20, wxColour(32, 40, 48), kInk, 2);
            // The trace is drawn as five joined segments across the screen.
            p.Line(5, 17, 10, 17, kGreen, 1.6);
            p.Line(10, 17, 13, 9, kGreen, 1.6);
            p.Line(13, 9, 17, 21, kGreen, 1.6);
            p.Line(17, 21, 20, 13, kGreen, 1.6);
            p.Line(20, 13, 27, 13, kGreen, 1.6);
            p.Rect(12, 25, 8, 3, kGrey, kInk);
            break;
        case 13:  // Set IP
            p.Circle(16, 16, 13, wxColour(120, 170, 230), kBlue);
            p.Text("IP", 7, 8, *wxWHITE, 11);
            break;
        // An unknown index draws nothing, leaving the image transparent.
        default:
            break;
    }
}

}  // namespace

wxBitmap ToolbarImage(int index) {
    wxImage image(kToolbarImageSize, kToolbarImageSize);
    image.InitAlpha();
    // Every alpha value is zeroed, so any pixel the drawing does not touch stays fully
    // transparent.
    std::fill_n(image.GetAlpha(), kToolbarImageSize * kToolbarImageSize, 0);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        // If no context can be created, a blank transparent bitmap is returned.
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            Painter painter(*gc);
            Draw(painter, index);
        }
    }
    return wxBitmap(image);
}
