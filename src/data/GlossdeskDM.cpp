/*
 * Fills the catalogue of named queries, finds one by name and keeps track of the data module in
 * use on each thread. setDm stores a module's address in a thread-local pointer and dm() hands it
 * back, so a thread has to call setDm before its first dm(). The destructor clears that pointer
 * again when it still names the module being destroyed.
 */
#include "data/GlossdeskDM.h"

namespace {
// Each thread's own: the program has one (the window thread); a test of two
// desks runs one data module with its own connection per thread.
thread_local TglossdeskDMForm* current __attribute__((tls_model("initial-exec"))) = nullptr;
}

TglossdeskDMForm::TglossdeskDMForm() {
    catalogue_ = {
        &ADOQ_findgzqx, &ADODS_gzqx,     &ADOQ_findsamery, &ADODS_gzry,    &ADOQ_czqx,     &ADOQ_hykhxx,     &ADODS_hyxx,
        &ADODS_jsrxx,   &ADODS_zrhy,     &ADODS_listdjhy,  &ADODS_hydjxx,  &ADODS_xfhy,    &ADODS_txhy,      &ADODS_listhyxx,
        &ADODS_dxhy,    &ADODS_hyqktj,   &ADODS_hyqk,      &ADODS_csrqtj,  &ADODS_czkdj,   &ADODS_listczkdj, &ADOQ_czkdjxx,
        &ADODS_yhfs,    &ADOQ_yhmcxx,    &ADOQ_xfxx,       &ADOQ_xfspxx,   &ADOQ_xfspxfbh, &ADODS_tmpxfsp,   &ADODS_spxx1,
        &ADODS_xzxfsp,  &ADOQ_spbhxx,    &ADOQ_sptmxx,     &ADOQ_gzd,      &ADOQ_hyxfhz,   &ADOQ_hyxfhzmx,   &ADOQ_hyxfmx,
        &ADOQ_hyxfph,   &ADOQ_gzdcx,     &ADOQ_gzdmx,      &ADODS_ygxx,    &ADODS_ygxm,    &ADODS_syyg,      &ADODS_tmptc,
        &ADODS_tmpygtc, &ADODS_ygtchz,   &ADOQ_ygtchz,     &ADOQ_ygtcmx,   &ADODS_ygtcmx,  &ADOQ_ygtchzxx,   &ADOQ_hycz,
        &ADODS_tmpjccz, &ADODS_jcsp,     &ADOQ_jcczxx,     &ADOQ_hyjcxx,   &ADODS_tmpxfcs, &ADODS_jfsz,      &ADODS_jfsp,
        &ADOQ_jfspxx,   &ADODS_dhsp,     &ADODS_dhspqd,    &ADODS_tmpdhsp, &ADOQ_dhspxx,   &ADOQ_jfhsp,      &ADOQ_dhsptj,
        &ADODS_splb,    &ADODS_listsplb, &ADODS_spxx,      &ADODS_spxm,    &ADODS_kcsptj,  &ADOQ_spjth,      &ADOQ_spxfmx,
        &ADOQ_spxfhz,   &ADODS_txxm,     &ADODS_sjtx,      &ADODS_tmpsjtx, &ADOQ_xfdqtx,   &ADODS_tmpgrtx,   &ADOQ_hydqtx,
        &ADOQ_dqtx,     &ADODS_sjmc,     &ADODS_mrtx,      &ADOQ_mrdqtx,   &ADODS_dxsz,
    };
}

TglossdeskDMForm::~TglossdeskDMForm() {
    // Another module may have been set since; its registration must survive this one's end.
    if (current == this) current = nullptr;
    mainADOC.close();
}

data::Dataset* TglossdeskDMForm::find(const QString& name) const {
    // Names are compared case-sensitively and the first match in catalogue order wins.
    for (data::Dataset* d : catalogue_)
        if (d->name() == name) return d;
    return nullptr;
}

TglossdeskDMForm& dm() {
    // The assertion works in debug builds only; elsewhere a thread without a module dereferences
    // null here.
    Q_ASSERT(current);
    return *current;
}

void setDm(TglossdeskDMForm* module) { current = module; }
