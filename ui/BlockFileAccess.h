#pragma once
// The window's side of saving and restoring the block file: the writer and the reader run on
// the document, and what they report, or a fault that ends them, becomes one of the window's
// boxes.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "document/Document.h"
#include "document/FileCommands.h"

namespace gbui {

class BlockFileAccess {
  public:
    // The window's boxes and its question.
    struct Boxes {
        std::function<void(const QString& text)> fault;
        std::function<void(const QString& text)> report;
        std::function<gb::Answer(gb::Question, const QString& text)> ask;
    };

    BlockFileAccess(gb::Document& doc, Boxes boxes);

    // What the file commands save, load, stamp and ask through.
    gb::FileAccess fileAccess();

    // Holds a report back while a restore runs, so that it is shown with the restore's own;
    // false when no restore runs.
    bool collect(const QString& message);

    bool save(const std::string& path);
    gb::LoadResult load(const std::string& path);

  private:
    gb::Document& doc_;
    Boxes boxes_;
    QStringList* collected_ = nullptr;
};

}  // namespace gbui
