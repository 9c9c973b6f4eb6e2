/*
 * Shows the program's modal boxes with Russian captions and buttons and returns the user's answer.
 * Looks gives each kind of box its icon and default title. AskBox chooses the buttons and the
 * default one from the question. FaultText turns a caught fault into the text a box shows.
 */
#include "ui/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "messages/Messages.h"
#include "ui/WidgetFields.h"

namespace {

// The caption of each kind of box.
enum class Box { Warning, Error, Question };
// Looks is indexed by int(Box), so its entries must stay in the enum's order.
struct BoxLook {
    QMessageBox::Icon icon;
    const char* titleUtf8;
};
constexpr BoxLook Looks[] = {
    {QMessageBox::Warning, "Предупреждение"},
    {QMessageBox::Critical, "Ошибка"},
    {QMessageBox::Question, "Подтверждение"},
};

QString title(Box b) {
    return QString::fromUtf8(Looks[int(b)].titleUtf8);
}

// A non-empty caption replaces the kind's default title; the only button is OK.
void showBox(Box b, QWidget* parent, const QString& text, const QString& caption = {}) {
    QMessageBox box(Looks[int(b)].icon, caption.isEmpty() ? title(b) : caption, text,
                    QMessageBox::Ok, parent);
    // Qt's Russian translation keeps the Latin "OK"; a Russian desktop writes it in Cyrillic.
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8("ОК"));
    box.exec();
}

}  // namespace

void ShowWarningBox(QWidget* parent, const QString& text) {
    showBox(Box::Warning, parent, text);
}

void ShowErrorBox(QWidget* parent, const QString& text, const QString& caption) {
    showBox(Box::Error, parent, text, caption);
}

// The save questions get a third Cancel button, which Escape presses. The others get Yes and No,
// and Escape presses No. No is the default for ReplaceExisting, ReplaceChanged and SaveRemoved;
// Yes is the default otherwise.
gb::Answer AskBox(QWidget* parent, gb::Question q, const QString& text) {
    QMessageBox box(Looks[int(Box::Question)].icon, title(Box::Question), text,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    if (q == gb::Question::SaveChanges || q == gb::Question::NoteOfUnsaved) {
        const bool note = q == gb::Question::NoteOfUnsaved;
        yes = box.addButton(QString::fromUtf8(note ? "Сохранить и записать" : "Сохранить"),
                            QMessageBox::AcceptRole);
        no = box.addButton(QString::fromUtf8(note ? "По данным на экране" : "Не сохранять"),
                           QMessageBox::DestructiveRole);
        box.setEscapeButton(box.addButton(QString::fromUtf8("Отмена"), QMessageBox::RejectRole));
    } else {
        yes = box.addButton(QString::fromUtf8("Да"), QMessageBox::YesRole);
        no = box.addButton(QString::fromUtf8("Нет"), QMessageBox::NoRole);
        box.setEscapeButton(no);
    }
    box.setDefaultButton(q == gb::Question::ReplaceExisting || q == gb::Question::ReplaceChanged ||
                                 q == gb::Question::SaveRemoved
                             ? no
                             : yes);
    box.exec();
    // Any way of closing that pressed neither yes nor no counts as Cancel.
    if (box.clickedButton() == yes) return gb::Answer::Yes;
    if (box.clickedButton() == no) return gb::Answer::No;
    return gb::Answer::Cancel;
}

// Rethrows the fault to read its message. A fault not derived from std::exception gets the
// unknown-fault text.
QString FaultText(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return FromCp1251(gb::UnknownFaultText());
    }
}
