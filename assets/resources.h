/* The numbers of the program's Windows resources (zelor-os.rc), by which the
   Win32 toolkit finds the pictures and icons the windows name. */
#pragma once

/* The shell shows the icon group with the lowest number as the file's icon. */
#define ZELOR_RESOURCE_ICON 1     /* zelor.ico */
#define ZELOR_RESOURCE_BACKDROP 2 /* backdrop.bmp */
