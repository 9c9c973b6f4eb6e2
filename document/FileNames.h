#pragma once
// The rules that turn the file window's name, extension and mask fields into the document's
// file name, the file list's mask matching and the shortened folder caption.

#include <functional>
#include <string>
#include <vector>

namespace gb {

// The document's file name made of the name field and the extension field: an empty name
// stands for none ("*"), so "" and "zmt" give "*.zmt".
std::string FileNameFor(const std::string& name, const std::string& extension);

// "Принять" can be pressed unless the name field is empty, exactly "*", which stands for no
// name, or what the extension's mask leaves once its extension is taken off ("*.zmt;*" of
// "zmt;*.dat"): the mask shown there. Any other name gets an answer when accepted.
bool AcceptShown(const std::string& name, const std::string& extension);

// The file list's mask for an extension: "*." followed by it.
std::string MaskFor(const std::string& extension);

// A listed file's name without its last extension ("a.b.zmt" → "a.b"); a text without a point
// stays as it is.
std::string WithoutExtension(const std::string& text);

// The patterns of a mask: separated by ";", blanks around each dropped, empty ones skipped.
std::vector<std::string> MaskPatterns(const std::string& mask);

// Whether a file name (Windows-1251) matches one of the mask's patterns: "*" stands for any
// run of characters, "?" for one; letters match regardless of case, Cyrillic ones included.
bool MatchesMask(const std::string& fileName, const std::string& mask);

// A mask split into its patterns once, for a listing that matches every name of a folder.
class FileMask {
  public:
    explicit FileMask(const std::string& mask) : patterns_(MaskPatterns(mask)) {}
    // As MatchesMask.
    bool matches(const std::string& fileName) const;

  private:
    std::vector<std::string> patterns_;
};

// A folder path ("/" separated, UTF-8) for a caption no wider than maxWidth: when it is wider,
// its leading folders give way to an ellipsis, keeping the root and as many trailing folders
// as fit, at least the last one ("/…/main/build").
std::string ShortenPath(const std::string& path,
                        const std::function<int(const std::string&)>& width, int maxWidth);

}  // namespace gb
