#pragma once
// How a running computation talks to whoever watches it: the progress window,
// the command line and the tests each implement this.

#include <string>

namespace zintara {

enum class EtatEtape { Vide, EnCours, Terminee };

class Progression {
public:
    virtual ~Progression() = default;
    // Step line 1..3 changes its picture and text.
    virtual void etape(int ligne, EtatEtape etat, const std::string& texte) = 0;
    virtual void maximum(int max) = 0;
    // A progress point: show the position and let the watcher react (repaint,
    // see a click on the cancel button).
    virtual void position(int pos) = 0;
    // Read often (once per ticket during generation): keep it cheap.
    virtual bool annulation() const = 0;
};

// Runs without anyone watching; never cancels.
class ProgressionMuette : public Progression {
public:
    void etape(int, EtatEtape, const std::string&) override {}
    void maximum(int) override {}
    void position(int) override {}
    bool annulation() const override { return false; }
};

} // namespace zintara

namespace zintara {
// How a run ended; the numbers are the progress window's modal results.
enum class FinCalcul { Termine = 1, Annule = 2 };
} // namespace zintara
