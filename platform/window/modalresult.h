#pragma once

// The result of a form shown modally. mrNone while the form is open; any other value set
// on a modal form ends its modal loop.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};
