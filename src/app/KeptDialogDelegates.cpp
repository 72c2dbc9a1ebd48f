/*
 * Wraps each delegate in a holder that notes when its box closes, so that sweep can free just the
 * closed ones.
 */
#include "app/KeptDialogDelegates.h"

#include <algorithm>

DialogDelegate* KeptDialogDelegates::keep(std::unique_ptr<DialogDelegate> delegate) {
    if (!delegate) return nullptr;
    sweep();
    // Held by pointer, so the returned address survives the vector's growth.
    m_holders.push_back(std::make_unique<Holder>(std::move(delegate)));
    return m_holders.back().get();
}

void KeptDialogDelegates::sweep() {
    m_holders.erase(std::remove_if(m_holders.begin(), m_holders.end(),
                                   [](const std::unique_ptr<Holder>& holder) { return holder->closed(); }),
                    m_holders.end());
}
