#pragma once
// The whole state of an edit-mode page as comparable lines, one per object in list order (so the order
// is the z-order): its class, rectangle, pen and brush with their flags, rotation, and by class the
// picture's path, whether its picture is loaded, its settings, fill flag, shape, mat and stencil; the
// text's text, font, colour and effect; the clipart's entry and turned picture; the polygon's points. An
// entry shows its path, relative flag, title and whether it is loaded.
// Tests compare a page after an edit and its undo with the page before.

#include <string>
#include <vector>

class CTemplate;

std::vector<std::string> PageState(const CTemplate* page);
