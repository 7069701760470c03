#pragma once
// The cancellation of a count made away from the interface thread: each new
// request takes the next number, and a count whose number is no longer the
// newest one is told to stop.

#include <atomic>
#include <memory>

#include "Progression.h"

namespace zintara {

class VeilleNumero : public Progression {
public:
    VeilleNumero(std::shared_ptr<std::atomic<int>> numero, int moi) : m_numero(std::move(numero)), m_moi(moi) {}
    void etape(int, EtatEtape, const std::string&) override {}
    void maximum(int) override {}
    void position(int) override {}
    bool annulation() const override { return m_numero->load(std::memory_order_relaxed) != m_moi; }

private:
    std::shared_ptr<std::atomic<int>> m_numero;
    int m_moi;
};

} // namespace zintara
