/*
 * Builds the UTF-8 status line of the plant's block list and the text for a folder passed over,
 * with its reason.
 */
#include "messages/Messages.h"

namespace gb::plant_text {

std::string ListStatusUtf8(std::size_t total, std::size_t read, std::size_t shown,
                           std::size_t searched, std::size_t toSearch) {
    std::string s = "Блоков: " + std::to_string(total);
    // While reading is unfinished, only the read count follows; e.g. total 5 and read 3 give
    // "Блоков: 5, прочитано 3".
    if (read < total) return s + ", прочитано " + std::to_string(read);
    s += ", показано " + std::to_string(shown);
    if (searched < toSearch)
        s += "; ближайшая смена найдена для " + std::to_string(searched) + " из " +
             std::to_string(toSearch);
    return s;
}

std::string FolderSkippedUtf8(const std::string& folder, const std::string& reason) {
    return "«" + folder + "»: " + reason;
}

}  // namespace gb::plant_text
