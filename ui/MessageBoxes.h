#pragma once
// The window's modal boxes: a warning, an error, and the questions of the file commands.

#include <QString>
#include <exception>

#include "messages/FileQuestions.h"

class QWidget;

void ShowWarningBox(QWidget* parent, const QString& text);
void ShowErrorBox(QWidget* parent, const QString& text, const QString& caption = {});
// "Сохранить" / "Не сохранять" / "Отмена" before edits are dropped, else "Да" / "Нет" with
// "Нет" the default.
gb::Answer AskBox(QWidget* parent, gb::Question q, const QString& text);

// The text a fault is shown with.
QString FaultText(std::exception_ptr fault);
