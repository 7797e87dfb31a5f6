#pragma once
// The table's captions keep the places and sizes of its layout. A text longer than its place
// (a translation, or a font wider than the one the layout was drawn for) is drawn in a
// smaller font instead of being cut off.
class QWidget;

namespace kez::ui {

// Sets the font size a label or button of the table is designed with, then fits its caption.
void setDesignedFontSize(QWidget* w, int pixels);

// Shrinks the caption's font below its designed size just enough for the text to fit the
// widget's width, never below two thirds of it; a text that fits gets the designed size back.
void fitCaption(QWidget* w);

}  // namespace kez::ui
