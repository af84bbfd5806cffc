#ifndef KINETICS_TAU_MESSAGES_H_
#define KINETICS_TAU_MESSAGES_H_

// Console texts of the relaxation times.

// An electron of a weakly screened gas met below the fitted range of the
// partial-wave factors (x, R1, k12, A'att, A'rep, tau); printed once per
// temperature and band from the LowTNote of tau_e.
inline constexpr char kTooLowTFormat[] =
    "Too low T: Z=1 x=%-.2e R'=%-.2e k'2=%-.2e A'att=%-.2e A'rep=%-.2e tau=%-.2e\n";

// The Kane denominator of the light-hole admixture is not positive, so the
// interband overlaps of heavy holes (H->L) or light holes (L->H) have no
// meaning (DNL_, T, Epcv). The program waits for a key and ends with 200.
inline constexpr char kDnlHeavyFormat[] =
    "\n!!! Вычисляем RL для H->L: DNL_=%-le, T=%-.4lf, epkan=%-le. Надо DNL_>0!\n\n"
    "!!! STOP... Press any key.";
inline constexpr char kDnlLightFormat[] =
    "\n!!! Вычисляем RL для L->H: DNL_=%-le, T=%-.4lf, epkan=%-le. Надо DNL_>0!\n\n"
    "!!! STOP... Press any key.";
inline constexpr int kDnlExitCode = 200;

#endif  // KINETICS_TAU_MESSAGES_H_
