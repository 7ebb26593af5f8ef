/*
 * Supplies the installer windows' shared application icon file and the bold and bold dark-red
 * label styles.
 */
#include "InstallerLook.h"


namespace installer {

toolkit::Icon applicationIcon() { return {"zelor.ico"}; }

void styleBoldLabel(toolkit::Label &label) { label.setFont(toolkit::msSansSerif(BoldFontPointSize, BoldFontWeight)); }

void styleWarningLabel(toolkit::Label &label)
{
    styleBoldLabel(label);
    label.setForeColor(DarkRed);
}

} // namespace installer
