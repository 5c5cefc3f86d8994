#pragma once

class wxListCtrl;

// A report list that frames its cursor row only while it has the keys (the toolkit's list
// frames it with or without them, so it looked the same either way). When it takes them, its
// cursor row is one in sight: a chosen row is scrolled into view, an unchosen cursor row out of
// sight moves to the first row in sight. Nothing is chosen or unchosen by it.
void ShowListKeys(wxListCtrl* list);
// Whether `list` was made to show its keys so.
bool ShowsListKeys(const wxListCtrl* list);
