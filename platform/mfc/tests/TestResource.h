// Resource ids of the framework's test application.
#pragma once

#define IDR_TESTDOC 200
#define IDR_PICTURES 201
#define IDD_PICK 400
#define IDD_SIDEBAR 401
#define IDC_PICK_LIST 1001
#define IDC_PICK_DONE 1002
#define IDC_BAR_HANDLED 310
#define IDC_BAR_UNHANDLED 311
#define ID_TEST_CHECKED 300
#define ID_TEST_UNHANDLED 301
// The routing ids 500 to 503 are taken by different targets in Handles; 504 is taken by none.
#define ID_ROUTE_ALL 500
#define ID_ROUTE_DOCUMENT 501
#define ID_ROUTE_FRAME 502
#define ID_ROUTE_APP 503
#define ID_ROUTE_NOBODY 504
#define ID_SIDEBAR_BAR 142
