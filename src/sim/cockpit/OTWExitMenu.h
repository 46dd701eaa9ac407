#pragma once
// The exit menu's choices. A choice is also the key code that picks it while the menu shows
// (Escape closes it, E ends the flight, R resumes, D ends it and discards the game's result).
constexpr int kExitChoiceClose = 1, kExitChoiceEnd = 18, kExitChoiceResume = 19, kExitChoiceDiscard = 32;

struct ExitChoices {
  bool end = false, resume = false, discard = false;
  bool Offers(int choice) const {
    return (choice == kExitChoiceEnd && end) || (choice == kExitChoiceResume && resume) ||
           (choice == kExitChoiceDiscard && discard);
  }
};

// What a game offers: ending always; resuming in instant action with a player vehicle, in
// tactical engagements and campaigns; discarding in tactical engagements and campaigns outside
// training missions and online games. A dogfight offers only the end.
ExitChoices ExitChoicesFor(int gameType, bool playerVehicle, bool trainingMission, bool online);
// The choices of the game the menu last showed, and the state last asked for (1 shown).
ExitChoices OfferedExitChoices();
int WantedExitMenuState();
// The offered choice under a point in fractions of the screen (0 none): the narrow column of
// the menu's boxes, one row per choice.
int ExitChoiceAt(float u, float v, const ExitChoices& offered);
// The menu model's texture set for the build's language number: 3 to 7 give sets 1 to 5, any
// other number set 0.
int ExitMenuTextureSet(int language);
// The menu's model while the menu shows (null when hidden or when the object library has none).
class DrawableBSP;
const DrawableBSP* ExitMenuModel();
