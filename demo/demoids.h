/*
 * demoids.h - the ids of the demo dialog and its controls, shared by the resource script and
 * the code.
 */
#ifndef DEMOIDS_H
#define DEMOIDS_H

#define IDD_DEMO        100

/* The spin controls, in tab order. */
#define IDC_HOURS       101
#define IDC_MINUTES     102
#define IDC_SECONDS     103
#define IDC_AMPM        104
#define IDC_MONTH       105
#define IDC_COUNTER     106
#define IDC_BLOCK       107
#define IDC_PERCENT     108
#define IDC_OFFSET      109
#define IDC_DISABLED    110
#define IDC_GREEKMONTH  111
#define IDC_FIRSTSPIN   IDC_HOURS
#define IDC_LASTSPIN    IDC_GREEKMONTH

#define IDC_READ        120 /* reads every field */
#define IDC_VALUES      121 /* shows what was read */
#define IDC_LOG         122 /* the notifications received */
#define IDC_CLEARLOG    123

#endif /* DEMOIDS_H */
