#pragma once
// The text conversions every layer shares: the field's number parse, the printer's and the
// block file's code page, markup. Texts are Windows-1251 bytes. A number's texts are in
// NumberTexts.h.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace gb {

// Called by ValDS when the text is malformed, with the 1-based error position; the caller
// decides how to show ValWarningText's "Ошибка в позиции: N" (a modal box in the window, a
// line in the batch tool). May be empty.
//
// A reference to the caller's callable, not a copy: a file read parses hundreds of texts, and
// each std::function built for one cost a heap allocation. The callable must outlive the call
// it is passed to (a lambda written in the argument list does).
class ValWarning {
  public:
    ValWarning() = default;
    ValWarning(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ValWarning> && std::is_invocable_v<F&, int>)
        ValWarning(F&& f)
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* c, int position) {
              (*static_cast<std::remove_reference_t<F>*>(c))(position);
          }) {}

    explicit operator bool() const { return call_ != nullptr; }
    void operator()(int position) const { call_(callable_, position); }

  private:
    void* callable_ = nullptr;
    void (*call_)(void*, int) = nullptr;
};

// Field text to double. Sets valCode to 0 or to the error position; on an error calls warn
// and returns the digits read so far as one integer. Throws FloatFault(Overflow) when the
// value exceeds the range of a double.
double ValDS(std::string_view text, int& valCode, const ValWarning& warn);

// count underscores for 1..254, else empty.
std::string FulSpc(int count);

// One Windows-1251 byte to its code page 866 byte.
unsigned char ChangeWinDos(unsigned char b);
std::string ChangeWinDos(std::string_view text);
// Whether a Windows-1251 byte comes back from a code page 866 line as it went in: every byte
// but CR, LF and the signs 0x80..0xBF other than Ё, ё and № (ChangeWinDos folds those into
// ASCII).
bool DosLineHolds(unsigned char b);

// The longest line a block file holds, line end not counted: the longest text a field of the
// window can hold. Anything longer is no block file's, and reading it would only cost time and
// memory.
constexpr std::size_t MaxLineLength = 32767;

// Text for the content of an HTML or XML element: &, < and > as entities, a control character
// XML does not allow as "?", the rest as it is.
std::string MarkupText(std::string_view text);
// One line as a code page 866 device or file takes it: the text converted, then CR LF. The
// block file's lines and the printer's lines are both made by it.
std::string DosLine(std::string_view text);

}  // namespace gb
