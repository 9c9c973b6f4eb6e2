#pragma once
// The field texts the document reads and writes, over the window's line edits and labels.
// Texts are Windows-1251 bytes; a label keeps the exact bytes it was given, since what it shows
// has its CR LF line breaks made plain ones.

#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <string>

#include "document/FieldTexts.h"
#include "text/Cp1251.h"

class QLabel;
class QLineEdit;
class QWidget;

// Windows-1251 ↔ Qt text, by the model's rules: what the code page lacks becomes "?". A message
// comes typed; the field texts, still raw bytes of the code page, come as bytes.
QString FromCp1251(const gb::Cp1251Text& text);
QString FromCp1251(const std::string& bytes);
std::string ToCp1251(const QString& text);

class WidgetFields : public gb::FieldTexts {
  public:
    // Shows a fault that a change handler raised while the user typed.
    explicit WidgetFields(std::function<void(std::exception_ptr)> showFault);

    // Takes over the named fields of a window built from the design, shows their design texts
    // and sets their typing limits; only then are their change handlers connected.
    void attach(const QWidget& window);

    std::string text(gb::Field f) const override;
    // A program's text is set whole, whatever the field's typing limit; a fault of the change
    // handler it runs leaves by exception from here.
    void setText(gb::Field f, const std::string& text) override;

    QLineEdit* edit(gb::Field f) const;
    QLabel* label(gb::Field f) const;

  private:
    void fieldChanged(gb::Field f);

    std::function<void(std::exception_ptr)> showFault_;
    std::array<QWidget*, gb::FieldCount> fields_{};
    std::array<std::string, gb::FieldCount> labelTexts_;  // exact bytes shown by the labels
    int settingDepth_ = 0;                                // setText calls on the stack
    std::exception_ptr pending_;                          // a fault raised inside a change handler
};
