// Built by the build as it stands, and again by the test message_mixup_* with one mix-up
// switched on, which must not compile: a message is Windows-1251 by its type, so UTF-8 bytes
// handed where a message goes, or a message taken for plain bytes, are refused by the compiler.

#include <string>

#include "document/DocumentEvents.h"
#include "messages/Messages.h"
#include "text/Cp1251.h"

namespace gb::test {

std::string MixupCheck(DocumentEvents& events);

std::string MixupCheck(DocumentEvents& events) {
    const std::string utf8 = "Не удалось сохранить файл";
#if defined(GB_MIXUP_UTF8_REPORTED)
    events.report(utf8);
#elif defined(GB_MIXUP_UTF8_AS_REASON)
    events.report(SaveFailedText("block.zmt", utf8));
#elif defined(GB_MIXUP_MESSAGE_AS_BYTES)
    const std::string bytes = NoNameText();
    return bytes;
#else
    events.report(SaveFailedText("block.zmt", ToCp1251(utf8)));
#endif
    return ToUtf8(NoNameText());
}

}  // namespace gb::test
