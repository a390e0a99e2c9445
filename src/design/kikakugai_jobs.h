#pragma once

namespace Velto {

class TCommDataM;
class TfrmVeltowMain;

// The estimate and order pop-up's "特注見積一覧" opens the quotation list tab, whose re-design
// action opens the request's catalogue code in a design window.
void RegisterKikakugaiListJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
