// Journeys the browser tests build: the walk to the save-and-share screen, and the grown-up
// gate's sums for a seeded session (the same generator as core/GateSum.h).
// From the main menu to the save-and-share screen of a dyed, painted egg (the desktop journeys'
// walk), then the lines of `after`.
export const toSaveShare = (after) => [
  "wait 1", "tap Canvas/MainMenu/ButtonPlay", "wait 2.5", "tap Canvas/KuvanjeMenu/ScrolHolderAllColor/Mask/Scroll 3",
  "wait 3.5", "tap Canvas/KuvanjeMenu/TopBar/ButtonNext", "wait 1.5", "drag 330 660 750 660 8", "wait 0.3",
  "tap Canvas/PatternMenu/TopBar/ButtonNext", "wait 1.5", "tap Canvas/StickerMenu/TopBar/ButtonNext", "wait 1.5",
  "tap Canvas/EmoticonMenu/TopBar/ButtonNext", "wait 2", after, "",
].join("\n");

// ... and saved there.
export const toSave = (after) => toSaveShare("tap Canvas/SaveShareMenu/Tools/ButtonSave\n" + after);

// The first n sums a session seeded with `seed` (EGG_GATE_SEED) asks: { a, b, answer }.
export function gateSums(seed, n) {
  let state = seed >>> 0 || 1;
  const sums = [];
  for (let i = 0; i < n; ++i) {
    state = (state ^ (state << 13)) >>> 0;
    state = (state ^ (state >>> 17)) >>> 0;
    state = (state ^ (state << 5)) >>> 0;
    let a = 3 + (state % 17);
    const b = 2 + ((state >>> 8) % 8);
    if (a + b < 10) a += 10;
    sums.push({ a, b, answer: a + b });
  }
  return sums;
}

// Journey lines that tap the digits of n on the gate's number buttons.
export const answer = (n) => [...String(n)].map((d) => `tap Canvas/GrownUpGate/Card/Digit${d}\nwait 0.2`).join("\n");
