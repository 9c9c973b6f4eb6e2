#include "document/FilePaths.h"

#include "document/Fields.h"
#include "messages/Messages.h"
#include "text/Cp1251.h"

namespace gb {

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string ShownName(const std::string& path) {
    return NamesAFile(path) ? DiskNameToCp1251(FileNameOf(path)) : std::string(NoFileName);
}

TypedName ReadTypedName(const std::string& name, const std::string& extension) {
    const auto refused = [&](RefusedWhy why) {
        return TypedName{
            TypedName::Kind::Refused, {}, {}, RefusedNameText(DiskNameToCp1251(name), why)};
    };
    if (name.find_first_not_of(" \t") == std::string::npos) return refused(RefusedWhy::Empty);
    if (extension.find('/') != std::string::npos) return refused(RefusedWhy::SlashInExtension);
    const auto slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    if (file.find_first_not_of(" \t") == std::string::npos)
        return refused(RefusedWhy::NoNameAfterSlash);
    if (file[0] == '.') return refused(RefusedWhy::LeadingPoint);
    // "*" stands for no name in the name field (the mask's "*" without its extension); a name
    // made with it would be listed by masks it was never meant for.
    if (file.find('*') != std::string::npos) return refused(RefusedWhy::Star);
    if (slash == std::string::npos) return {TypedName::Kind::File, {}, file + "." + extension, {}};
    return {
        TypedName::Kind::Folder, slash == 0 ? std::string("/") : name.substr(0, slash), file, {}};
}

std::string NameOnDisk(const std::string& wanted, const std::vector<std::string>& namesInFolder) {
    const std::string key = FoldCaseUtf8(wanted);
    const std::string* found = nullptr;
    for (const std::string& name : namesInFolder) {
        if (name == wanted) return wanted;
        // A name in Windows-1251 bytes is found by the name it is shown by.
        if (FoldCaseUtf8(DiskNameToUtf8(name)) != key) continue;
        if (found) return wanted;  // more than one: none is meant more than another
        found = &name;
    }
    return found ? *found : wanted;
}

}  // namespace gb
