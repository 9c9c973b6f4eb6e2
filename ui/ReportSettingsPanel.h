#pragma once
// The panel «Реквизиты документов»: the user's report settings (organisation, object, the
// block's name, the basis of the method, who makes and who checks the reports), each in a
// field of its own. «Сохранить» writes the settings file; nothing is written otherwise. Escape
// and «Закрыть» close it.

#include <QFrame>
#include <string>
#include <vector>

#include "model/ReportSettings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace gbui {

class ReportSettingsPanel : public QFrame {
    Q_OBJECT

  public:
    // path: the settings file, in the file system's bytes.
    ReportSettingsPanel(std::string path, QWidget* parent = nullptr);

    // Reads the file afresh into the fields; what could not be read is said in the status line.
    void open();
    // Writes the fields into the file; "" when done, otherwise the reason (also shown).
    QString save();
    gb::ReportSettings settings() const;

    QLineEdit* field(gb::ReportKey k) const { return fields_[std::size_t(k)]; }
    QPushButton* saveButton() const { return save_; }
    QLabel* status() const { return status_; }

  signals:
    void closeRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::string path_;
    std::vector<QLineEdit*> fields_;
    QLabel* status_;
    QPushButton* save_;
    QPushButton* close_;
};

}  // namespace gbui
