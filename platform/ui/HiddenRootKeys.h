#pragma once

class wxTreeCtrl;

// A tree whose root is hidden makes that root its current item when it is filled, until the
// user picks a real item. The keys that expand or collapse the current item ('+', '-', '*')
// must not act on the hidden root then (the toolkit asserts): they do nothing until a real
// item is current. The other keys keep their meaning (Down goes to the first item).
void KeepKeysOffHiddenRoot(wxTreeCtrl& tree);
