/*
 * Builds one line edit for each entry of gb::ReportKeys, each named after its key, and reads and
 * writes the edits as a gb::ReportSettings indexed by key. open reloads the file given at
 * construction into the fields and lists any load faults under the file's name in the status
 * label. save writes the fields back with SaveReportSettings and shows either the saved notice or
 * the reason. «Закрыть» and Escape only emit closeRequested, so closing writes nothing.
 */
#include "ui/ReportSettingsPanel.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/ReportSettingsFile.h"
#include "reports/NoteTexts.h"
#include "text/Cp1251.h"
#include "ui/PanelFrame.h"

namespace gbui {

namespace {

constexpr int PanelWidth = 560, PanelHeight = 330;

}  // namespace

ReportSettingsPanel::ReportSettingsPanel(std::string path, QWidget* parent)
    : QFrame(parent), path_(std::move(path)) {
    auto* layout = SetUpPanel(*this, "ReportSettingsPanel", Text(gb::note::SettingsEntry),
                              {PanelWidth, PanelHeight});
    auto* form = new QFormLayout;
    // fields_ is filled in ReportKeys order, but open, settings and field index it by each key's
    // number, so that order must match the keys' numbering.
    for (const gb::ReportKeyInfo& k : gb::ReportKeys) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(k.name));
        edit->setToolTip(Text(k.comment));
        form->addRow(Text(k.caption), edit);
        fields_.push_back(edit);
    }
    layout->addLayout(form);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    save_ = new QPushButton(Text("Сохранить"), this);
    close_ = new QPushButton(Text(CloseCaption), this);
    row->addWidget(save_);
    row->addWidget(close_);
    layout->addLayout(row);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(close_, &QPushButton::clicked, this, &ReportSettingsPanel::closeRequested);
    // Focus given to the panel goes to the first field; this needs ReportKeys to have at least one
    // entry.
    setFocusProxy(fields_.front());
}

void ReportSettingsPanel::open() {
    std::vector<std::string> faults;
    // Faults do not stop the load; the fields take whatever values were read.
    const gb::ReportSettings s = gb::LoadReportSettings(path_, faults);
    for (const gb::ReportKeyInfo& k : gb::ReportKeys)
        fields_[std::size_t(k.key)]->setText(QString::fromStdString(s[k.key]));
    QString text =
        Text(gb::note::SettingsFileLabel) + QString::fromStdString(gb::DiskNameToUtf8(path_));
    for (const std::string& f : faults) text += QLatin1Char('\n') + QString::fromStdString(f);
    status_->setText(text);
}

gb::ReportSettings ReportSettingsPanel::settings() const {
    gb::ReportSettings s;
    for (const gb::ReportKeyInfo& k : gb::ReportKeys)
        s[k.key] = fields_[std::size_t(k.key)]->text().toStdString();
    return s;
}

QString ReportSettingsPanel::save() {
    const QString why = QString::fromStdString(gb::SaveReportSettings(path_, settings()));
    // An empty reason means the file was written; the status then names it.
    status_->setText(why.isEmpty() ? Text(gb::note::SettingsSaved) +
                                         QString::fromStdString(gb::DiskNameToUtf8(path_))
                                   : why);
    return why;
}

void ReportSettingsPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace gbui
