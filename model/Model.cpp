/*
 * Builds each default parameter set once, on first use, from the default values in the parameter
 * registry. ResetToDefaults copies those defaults into the block and into every component slot
 * 1..MaxUzel, marks only slot 1 as defined and clears the identity.
 */
#include "model/Model.h"

#include "model/ParamTable.h"

namespace gb {

const TBlockParams& DefaultBlockParams() {
    static const TBlockParams defaults = [] {
        TBlockParams p;
        // Each registry row holds a pointer to member, so this writes that row's default value
        // into the matching field of p.
        for (const auto& row : GeneralParams) p.*row.member = row.defaultValue;
        return p;
    }();
    return defaults;
}

const TUzelParams& DefaultUzelParams() {
    static const TUzelParams defaults = [] {
        TUzelParams p;
        for (const auto& row : UzelParams) p.*row.member = row.defaultValue;
        return p;
    }();
    return defaults;
}

void ResetToDefaults(Model& m) {
    m.UzelCount = 1;
    m.CurUzel = 1;
    for (int s = 1; s <= MaxUzel; ++s) {
        m.UzelTable[s] = DefaultUzelParams();
        m.UzelDefined[s] = false;
    }
    // The loop cleared every flag, including slot 1's, so slot 1 has to be marked again here to
    // match UzelCount = 1.
    m.UzelDefined[1] = true;
    m.BlockParams = DefaultBlockParams();
    m.Identity = BlockIdentity{};
}

}  // namespace gb
