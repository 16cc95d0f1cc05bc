#pragma once
// Control sizes are given in twips (1440 per inch); at 96 dots per inch a pixel is 15 twips.
namespace zorlan::ui {

constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel.
constexpr int Twips(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

}  // namespace zorlan::ui
