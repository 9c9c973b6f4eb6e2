#include "ui/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
constexpr const char* AppTitle = "Расчёт категории взрывоопасности";
}  // namespace

void ShowWarningBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QString::fromUtf8(AppTitle), text);
}

gb::Answer AskBox(QWidget* parent, gb::Question q, const QString& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(AppTitle), text, QMessageBox::NoButton,
                    parent);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    if (q == gb::Question::SaveChanges) {
        yes = box.addButton(QString::fromUtf8("Сохранить"), QMessageBox::AcceptRole);
        no = box.addButton(QString::fromUtf8("Не сохранять"), QMessageBox::DestructiveRole);
        box.setEscapeButton(box.addButton(QString::fromUtf8("Отмена"), QMessageBox::RejectRole));
    } else {
        yes = box.addButton(QString::fromUtf8("Да"), QMessageBox::YesRole);
        no = box.addButton(QString::fromUtf8("Нет"), QMessageBox::NoRole);
        box.setEscapeButton(no);
    }
    box.setDefaultButton(q == gb::Question::SaveChanges ? yes : no);
    box.exec();
    if (box.clickedButton() == yes) return gb::Answer::Yes;
    if (box.clickedButton() == no) return gb::Answer::No;
    return gb::Answer::Cancel;
}

QString FaultText(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}
