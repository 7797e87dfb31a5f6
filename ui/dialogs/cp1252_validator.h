#pragma once
// Text boxes whose contents are written to a data file accept only what Windows-1252 can
// hold, so that nothing typed can make that write fail.
#include <QValidator>

namespace kez::ui {

class Cp1252Validator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

}  // namespace kez::ui
