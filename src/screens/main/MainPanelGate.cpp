// The adult gate in front of sharing and the gift page: one waiting action at a time.
#include "engine/scene/engine.h"
#include "screens/main/MainPanel.h"

namespace bk {

void MainPanel::OpenGate() { gate_.Open(*this, parentalControlPanel); }

void MainPanel::IsParentalControlPanelActiveSetActive() { OpenGate(); }

void MainPanel::OnClickCloseParantelControlPanel() {
    gate_.Close();
    isShareButtonCLicked = false;
    isPresentBoxUrlInitialized = false;
    ownGateAction_ = OwnGateAction::None;
}

// Once a frame from the frame handler.
void MainPanel::CheckGate() {
    switch (gate_.Check(engine().input())) {
        case AdultGate::Verdict::Pass:
            if (ownGateAction_ != OwnGateAction::None) OwnRecordingGatePassed();
            else if (isShareButtonCLicked) ProcessShare();
            else if (isPresentBoxUrlInitialized) UrlGoToPresentSite();
            break;
        case AdultGate::Verdict::Cancel:
            OnClickCloseParantelControlPanel();
            break;
        case AdultGate::Verdict::None:
            break;
    }
}

}  // namespace bk
