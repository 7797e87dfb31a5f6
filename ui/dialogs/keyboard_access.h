#pragma once
// Small keyboard helpers the dialogs share.
class QAbstractItemView;

namespace kez::ui {

// Up and Down in `view` always leave an entry selected. A list that gets the focus with
// nothing selected marks its first entry as current without selecting it; Qt's next arrow
// key would then move on and the first entry could never be chosen by arrows alone. Here the
// first arrow key chooses the current entry instead.
void selectWithArrows(QAbstractItemView* view);

}  // namespace kez::ui
