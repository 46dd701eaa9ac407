#pragma once
// The sample cockpit's instruments: their art in the template (lamps, digits, the ADI ball strip,
// the vertical-speed tape) and their records. The forward panel carries warning lights on the
// glare shield (gear, master caution, engine), a fuel totaliser and a Mach counter, an RPM needle
// dial, the airspeed needle with its Mach dial (slots 34 and 97), an oil pressure log dial, the
// vertical-speed tape, the main ADI with its ILS window, the SA box and the DED; the side panels
// show view chevrons, the lower panel view cues.
//
// Template, 384 x 320 (the first 256 x 64 the sample's older art):
//   rows 64..79     lamps, 32 x 16 each: gear off/green, caution off/amber, engine off/red
//   rows 96..107    the digits 0..9, 8 x 12 each, from x 0
//   x 256..303      the ADI ball strip, 320 rows: sky above row 160, ground below, a pitch line
//                   every 10 degrees (24-pixel radius: 55 rows a radian)
//   x 320..335      the vertical-speed tape, 320 rows, a tick every 10 rows
//   x 340..347      the airspeed needle's picture for the 3D device, rows 0..39, pointing down
//                   from its pivot (344, 2)
//   rows 120..183   the HSI's compass card, x 0..63 (the HSI on the forward panel turns it)
#include <cstdint>
#include <vector>

struct CockpitRecord;

inline constexpr int kSampleTemplateWidth = 384, kSampleTemplateHeight = 320;

// Palette entries of the instrument art (sky and ground dim at night, the lamps do not).
enum SampleInstrumentColour : uint8_t {
  kSky = 60, kGround = 70, kTape = 45, kLampOff = 214, kLampGreen = 220, kLampAmber = 221, kLampRed = 222,
  kDigit = 223
};

// Draws the instrument art into template pixels of kSampleTemplateWidth columns.
void DrawSampleInstrumentArt(std::vector<uint8_t>& pixels);
// The instrument records for art of w x h (positions scaled from the 1024 x 768 drawing, sizes
// kept), and the object ids each panel shows.
std::vector<CockpitRecord> SampleInstrumentRecords(int w, int h);
std::vector<int32_t> SampleForwardObjects();
std::vector<int32_t> SampleLeftObjects();
std::vector<int32_t> SampleRightObjects();
std::vector<int32_t> SampleLowerObjects();
