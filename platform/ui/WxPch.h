// Precompiled for the GUI targets: the wx headers nearly every window file includes.
#pragma once

#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/treectrl.h>
#include <wx/wx.h>
